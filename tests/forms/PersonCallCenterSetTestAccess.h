#pragma once
// The resend countdown's tick the call-centre settings page's tests shorten.

#include <QTimer>

#include "forms/UnitPersonCallCenterSetFrame.h"

struct PersonCallCenterSetTestAccess {
    // The countdown's tick in milliseconds (1000 by default).
    static void SetResendTick(TPersonCallCenterSetFrame& page, int ms) { page.TimerResend->setInterval(ms); }
};
