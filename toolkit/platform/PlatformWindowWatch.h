#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

// Watches a top-level widget and, from its first show on, its platform window, which Qt makes
// only then: no state can be asked for or reported before. Watch is called once, with that
// window; a subclass that filters further events of either calls this class's eventFilter.
class PlatformWindowWatch : public QObject {
public:
    explicit PlatformWindowWatch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    virtual void Watch(QWindow *window) = 0;

    QWidget *widget_;
    QPointer<QWindow> window_;
};
