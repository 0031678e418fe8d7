#pragma once

// What the forms rely on in Qt beyond its documented API, in the form of controls/QtInternals.h.
//
// 1. Qt::WA_WState_Created, documented as internal: set once the native window exists.
//    TForm.cpp creates the window itself before its first show, so that Left and Top place the
//    frame; a window already created is left to Qt. Read and tried: 6.4.2, 6.8.2. Fails:
//    e2e.window (the window's place), e2e.desktops.
