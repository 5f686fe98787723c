#pragma once
// Making the device vibrate, and the stand-in for a device that cannot.

namespace gs {

// One short buzz of the device: a phone's motor, or the rumble of a game controller.
class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void vibrate() = 0;
};

// A desktop has nothing to shake: the stand-in counts the requests, so a test can see one was made.
class OfflineVibration : public Vibration {
  public:
    void vibrate() override { ++requests_; }
    int requests() const { return requests_; }
    void reset() { requests_ = 0; }

  private:
    int requests_ = 0;
};

// The current service: the offline stand-in unless another was installed.
Vibration& vibration();
// The stand-in that answers while nothing else is installed.
OfflineVibration& offlineVibration();
// Installs v (nullptr restores the stand-in); the caller keeps ownership while installed.
void setVibration(Vibration* v);

}  // namespace gs
