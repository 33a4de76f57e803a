#pragma once

#include <functional>

class QObject;

// Sends a notice to assistive technology once the event loop runs again, however often it was
// asked for meanwhile. A screen reader can read the window only while the loop runs: changes a
// handler makes while it holds the thread would reach it as a burst of notices for states that
// are gone, each to be read back, when one notice of what the window shows by then tells it all.
// `kind` tells the notices of one object apart; nothing is sent when no assistive technology
// listens, or once the object is gone.
void NoticeOnNextTurn(QObject *object, const char *kind, std::function<void()> send);

// Runs `set` while the object is being set quietly: its accessible interface then says it is not
// valid (BeingSetQuietly), which keeps Qt's own notice of the change from assistive technology,
// for a notice on the next turn to tell instead. Nothing can read the object meanwhile, as the
// thread is the toolkit's.
void SetQuietly(QObject *object, const std::function<void()> &set);
bool BeingSetQuietly(const QObject *object);
