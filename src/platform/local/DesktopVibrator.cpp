#include "platform/local/DesktopVibrator.h"

bool DesktopVibrator::IsOnMobile() const {
    // An iOS build runs this stand-in too: it is a phone, but without a vibrator path of ours.
#if defined(__APPLE__) && defined(__IPHONE_OS_VERSION_MIN_REQUIRED)
    return true;
#else
    return false;
#endif
}
