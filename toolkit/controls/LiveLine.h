#pragma once

class QLabel;

// A label that reports results, away from the focus: assistive technology reads its text as
// text, and hears each new text announced once the handler that set it has returned, so a
// handler that sets the line twice while it holds the thread has one text announced, the last.
// The line's role is the one the platform announces through (platform/Announcement.h).
void MakeLiveLine(QLabel *label);

// Announces the line's current text when the event loop next runs; nothing for a label that is
// no live line.
void AnnounceLiveLine(QLabel *label);
