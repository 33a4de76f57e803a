#pragma once

#include <QChar>

#include <functional>

// The root of the toolkit's objects, so handlers can take the usual Sender argument. Handlers in
// this program never use it, but keeping the signature keeps every binding uniform.
class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject *Sender)>;
using TKeyPressEvent = std::function<void(TObject *Sender, QChar &Key)>;
