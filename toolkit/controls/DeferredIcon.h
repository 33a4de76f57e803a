#pragma once

#include <QIcon>
#include <QStyle>

// A standard icon of `style` that is loaded only when it is first drawn or measured. The menu bar
// asks for its overflow-button icon when it is built, and loading that icon makes Qt open all its
// image-format plugins at start-up, for a button a fixed-size window never shows.
QIcon DeferredStandardIcon(const QStyle *style, QStyle::StandardPixmap icon);
