#pragma once
// How the options tests point the autostart entry at a program of their own; only they include it.

#include <QString>

#include "forms/UnitPersonCommonSetFrame.h"

struct PersonCommonSetFrameTestAccess {
    // The program whose path the autostart entry starts; the running executable by default.
    static void SetProgramPath(TPersonCommonSetFrame& frame, const QString& path) {
        frame.m_programPath = path;
    }
};
