#pragma once
// How the notice-setting page's tests shorten the sound conversion's time limit; only they
// include it.

#include "forms/NoticeSoundConverter.h"
#include "forms/UnitNoticeSettingFrame.h"

struct NoticeSettingFrameTestAccess {
    // The conversion time limit in milliseconds.
    static void SetConvertTimeout(TNoticeSettingFrame& frame, int ms) { frame.m_converter->SetTimeoutMs(ms); }
};
