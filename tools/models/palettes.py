"""The two scene palettes. Both name the same colours; the island's are greener and brighter."""

SHARED = {
    "skin": "#c8956b", "eyes": "#2a211c", "boots": "#3a2e24", "belt": "#2e2a22", "strap": "#3b3429",
    "uniformPlayer": "#3d5a80", "uniformPlayerDark": "#2b3f5c", "vestPlayer": "#22324a", "capPlayer": "#b8412c",
    "polymer": "#1e1f22", "polymerDark": "#2c2e32", "metal": "#4b4f55", "metalDark": "#33363b",
    "wood": "#8a5a32", "woodDark": "#5e3c22", "magazine": "#6b3d1f", "stockOlive": "#4e5535",
    "grip": "#3a2a1e", "string": "#e8e2d0", "arrow": "#b08a5a", "fletching": "#c23b2a",
    "blade": "#c9ced6", "wrap": "#1f1c2c", "brass": "#b08d3c", "shield": "#25282d", "shieldEdge": "#15171a",
    "glass": "#8fb4c9", "white": "#eceae4", "grenade": "#4d5a2e",
    "policeBlack": "#1b1c20", "policeWhite": "#f1f1ee", "lightRed": "#e0241b", "lightBlue": "#2456e0",
    "headlight": "#fff4c2", "tyre": "#1a1a1a", "hub": "#8c9096",
    "burnt": "#2d2723", "burntDark": "#161311", "scorch": "#1d1a17",
    "planeBody": "#8c939a", "planeWing": "#767d84", "planeNose": "#4a4f55", "planeStripe": "#2f3a4a",
    "propeller": "#2a2c30",
    "canopy": "#e8702a", "canopyAlt": "#f4efe2", "rope": "#d8d2c0",
    "track": "#2a2a28", "trackWheel": "#3c3d3a",
    "barrelRed": "#c4221b", "barrelRing": "#5a1410", "hazard": "#e8c21e",
    "crate": "#a47443", "concrete": "#a19d94", "concreteDark": "#85817a", "floor": "#6e6254",
    "trim": "#4a3a2c", "window": "#2b3340", "roofTin": "#7d8186",
    "trunk": "#6a4a30", "palmTrunk": "#8a6e4e", "palmTrunkDark": "#6e563c", "coconut": "#5c3d1e",
    "rock": "#8a8580", "rockDark": "#6e6a66", "cactus": "#4f7a3a", "cactusDark": "#3a5c2b",
    "fur": "#8a6238", "furDark": "#2e241c", "nose": "#111111", "collar": "#b02a22",
}

DESERT = {
    "uniformTan": "#c2a574", "uniformTanDark": "#a08658", "helmetTan": "#a89064", "vestTan": "#8a7450",
    "uniformOlive": "#4f5a38", "uniformOliveDark": "#3c4429", "helmetOlive": "#414a2e", "vestOlive": "#343b24",
    "truckPaint": "#b79a68", "truckPaintDark": "#8f784f", "canvas": "#a8926a", "canvasDark": "#7d6a4b",
    "tankPaint": "#b39a6a", "tankPaintDark": "#8c7650",
    "sandbag": "#c7b086", "sandbagDark": "#ad966c",
    "plaster": "#d8c39c", "plasterAlt": "#c9ab7e", "roof": "#9c8466",
    "leaf": "#6f8a3e", "leafDark": "#55702e", "palmLeaf": "#6e9440", "palmLeafDark": "#557a30",
}

ISLAND = {
    "uniformTan": "#b59a6c", "uniformTanDark": "#957c52", "helmetTan": "#9c865c", "vestTan": "#7f6b49",
    "uniformOlive": "#3f4d2f", "uniformOliveDark": "#2f3a22", "helmetOlive": "#364227", "vestOlive": "#2b331e",
    "truckPaint": "#55633c", "truckPaintDark": "#414d2d", "canvas": "#6a7048", "canvasDark": "#4c5234",
    "tankPaint": "#566a3c", "tankPaintDark": "#42522d",
    "sandbag": "#b9a57e", "sandbagDark": "#9f8c66",
    "plaster": "#e6ddc8", "plasterAlt": "#d9c7a0", "roof": "#a5523a",
    "leaf": "#3f8c34", "leafDark": "#2e6e28", "palmLeaf": "#48a03a", "palmLeafDark": "#347e2c",
}


def palettes():
    return {"desert": {**SHARED, **DESERT}, "island": {**SHARED, **ISLAND}}
