#include "platform/services/Vibration.h"

namespace gs {

namespace {
Vibration* installed = nullptr;
}  // namespace

OfflineVibration& offlineVibration() {
    static OfflineVibration v;
    return v;
}

Vibration& vibration() {
    return installed ? *installed : offlineVibration();
}

void setVibration(Vibration* v) {
    installed = v;
}

}  // namespace gs
