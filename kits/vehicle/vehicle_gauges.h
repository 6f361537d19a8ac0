#pragma once
// What a vehicle's dashboard shows: speed, gearbox state, engine revolutions and the shift power.
// A vehicle kit's vehicle component implements it on the vehicle's object.
namespace quarn::vehicle {

class VehicleGauges {
public:
    virtual ~VehicleGauges() = default;
    virtual float speed() const = 0;
    virtual bool automatic() const = 0;
    virtual bool neutral() const = 0;
    // 0 is reverse on a manual gearbox; forward gears count from 1.
    virtual int gear() const = 0;
    virtual float rpm() const = 0;
    // 0 to 100.
    virtual float shiftPower() const = 0;
};

}  // namespace quarn::vehicle
