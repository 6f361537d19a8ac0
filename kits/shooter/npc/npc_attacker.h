#pragma once
// How a character's brain makes it attack: the brain's shooting routine calls Fire to start a burst
// (or a bite); the component that implements this on the same object decides what a shot does.
namespace quarn::shooter {

class NpcAttacker {
public:
    virtual ~NpcAttacker() = default;
    virtual void Fire() = 0;
};

}  // namespace quarn::shooter
