"""The campaign's ten levels as the player meets them: the story page's title and description,
the briefing shown when the level starts, and whether it needs a sniper rifle.

Both scene generators read this table: tools/menu_scene.py for the level pages, and
tools/gameplay_scene.py for each level's briefing, so the menu and the fight always agree.
"""

LEVELS = [
    {"title": "Dust Yard", "description": "Clear the supply yard on the old desert road.",
     "briefing": "Move with the stick or W A S D, aim with the right mouse button held or by dragging, "
                 "and fire. Clear the supply yard: take out every soldier. Keep the crates between you "
                 "and their rifles.",
     "sniper": False},
    {"title": "Dry Well", "description": "Sweep the village around the well and hold it.",
     "briefing": "The village around the well is theirs. Soldiers keep coming up the lanes and a dog "
                 "pack roams the huts. Hold the square and kill them all.",
     "sniper": False},
    {"title": "Pump House", "description": "Free the hostage held in the pump house.",
     "briefing": "A hostage is held in the pump house. Get into the yard through the gate or the gap in "
                 "the east wall, stand beside the hostage and press the hostage button, then hold for five "
                 "seconds. Then get back to the yellow flag by the road. Every guard must fall.",
     "sniper": False},
    {"title": "Radio Mast", "description": "Plant charges at the radio mast and its generator.",
     "briefing": "Plant a bomb at the radio mast and another at its generator: stand at each site and "
                 "press the bomb button, then hold for five seconds. Defenders guard both, and more come "
                 "once the first bomb is set. Every defender must fall.",
     "sniper": False},
    {"title": "Convoy", "description": "Stop the trucks before they reach the pass.",
     "briefing": "A convoy is heading for the pass. Blow up the lead truck while it drives through the "
                 "kill zone: shoot a barrel by the road as it passes. Then kill its defenders and the two "
                 "lookouts; the police car behind you on the shelf gets you down to the road and after the trucks. "
                 "If the truck reaches the pass, the mission is lost.",
     "sniper": False},
    {"title": "Depot Raid", "description": "Take the fuel depot before the clock runs out.",
     "briefing": "Reinforcements arrive at the fuel depot soon, far across the plain. Drive the police car "
                 "beside you there (get in at its door), mind the traffic on the ring road, and kill every "
                 "guard before the timer at the top runs out.",
     "sniper": False},
    {"title": "Silent Camp", "description": "Slip through the camp from hide to hide.",
     "briefing": "No running in this camp. Move between the hides with the move button and take the guards "
                 "one by one as they come close.",
     "sniper": False},
    {"title": "Long Watch", "description": "A rooftop, a rifle and a long empty street.",
     "briefing": "You need a sniper rifle for this one. From the rooftop, pick off the soldiers along the "
                 "street before they find you.",
     "sniper": True},
    {"title": "Ridge Guns", "description": "Man the mounted gun and clear the ridge.",
     "briefing": "You man the gun on the circling deck: aim and fire (on a touch screen, drag to aim and hold "
                 "FIRE). Shoot down every vehicle and soldier patrolling the ridge before the clock runs out.",
     "sniper": False},
    {"title": "Last Stand", "description": "Hold the fort against everything they have.",
     "briefing": "Everything they have is coming: soldiers, a tank and more behind them. Plant the charge "
                 "at the ammunition dump, blow the tank, and clear the fort.",
     "sniper": False},
]
