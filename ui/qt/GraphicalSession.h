#pragma once

/// Whether the environment names a display the dialog can be shown on: an X11 or Wayland
/// display, or a Qt platform chosen explicitly (QT_QPA_PLATFORM, for example "offscreen").
bool NamesGraphicalSession();

/// Writes to standard error that the dialog needs a graphical session and how to convert
/// reports without one.
void ReportNoGraphicalSession();

/// Makes a fatal failure of Qt's start (no platform plugin could open its display) end the
/// program with ReportNoGraphicalSession() and exit status 1 instead of an abort that advises
/// reinstalling. Qt's other messages still reach standard error. Call before the application
/// object is made; EndGraphicalStart() once it exists.
void BeginGraphicalStart();
void EndGraphicalStart();
