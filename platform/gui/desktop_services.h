#pragma once
// Connects the core library's screens, fonts and message boxes to the running
// desktop through Qt. Every program with a window or that draws text calls it once
// after creating its QGuiApplication.
void UseDesktopServices();
