/*
 * Paints a title band inside a box's own window and answers the mouse as a window frame would.
 * Title and active state are read from the window at each paint, and an event filter on the box
 * asks for a repaint when either changes. A press on the band is handed to the window system as a
 * move, while the cross is a child button whose click closes the box.
 */
#include "form/BoxCaption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {
// The measures of the frame Qt draws on Wayland, so that a box matches the window it belongs to.
constexpr int kHeight = 30;
constexpr int kButtonSize = 18;
constexpr int kButtonRightMargin = 8;
constexpr int kSideMargin = 8;
constexpr int kTitlePixelSize = 14;

QColor captionTextColor(const QWidget &widget)
{
    // The widget is not disabled; the Disabled colours just serve as the dimmed look of an
    // inactive window.
    const bool active = widget.window()->isActiveWindow();
    return widget.palette().color(active ? QPalette::Active : QPalette::Disabled,
                                  QPalette::WindowText);
}

class CloseCross : public QAbstractButton {
public:
    explicit CloseCross(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("CaptionClose"));
        setAccessibleName(QStringLiteral("Закрыть"));
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(kButtonSize, kButtonSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(captionTextColor(*this));
        pen.setWidth(2);
        painter.setPen(pen);
        const qreal arm = height() / 2.3 / 2;
        // Taken in QRectF because QRect::center() rounds down: for 18 pixels it gives 8, not 9,
        // and the cross would sit off centre.
        const QPointF centre = QRectF(rect()).center();
        const QPointF offset = isDown() ? QPointF(1, 1) : QPointF();
        painter.drawLine(centre + offset + QPointF(-arm, -arm),
                         centre + offset + QPointF(arm, arm));
        painter.drawLine(centre + offset + QPointF(-arm, arm),
                         centre + offset + QPointF(arm, -arm));
    }
};
} // namespace

BoxCaption::BoxCaption(QWidget *box)
    : QWidget(box)
    , close_(new CloseCross(this))
{
    setObjectName(QStringLiteral("BoxCaption"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(close_, &QAbstractButton::clicked, box, &QWidget::close);
    // The title and the active look are the box's, which may change after the caption is made.
    box->installEventFilter(this);
}

bool BoxCaption::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the box but matched against window(), so the box must be a
    // top-level widget for these events to count.
    if (watched == window() &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::ActivationChange)) {
        update();
        close_->update();
    }
    return QWidget::eventFilter(watched, event);
}

void BoxCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The Active group is fixed here, so an inactive box dims its title and cross but not the
    // band.
    painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Window));
    QFont font = painter.font();
    font.setPixelSize(kTitlePixelSize);
    painter.setFont(font);
    painter.setPen(captionTextColor(*this));
    // Centred in the whole band, as the other windows' titles are, but never under the button.
    const int reserve = kButtonSize + kButtonRightMargin + kSideMargin;
    // The same 34 pixels go from both sides, though only the right has a button, to keep the
    // title's centre in the middle: a band 200 wide leaves 132 for text.
    const QRect title = rect().adjusted(reserve, 0, -reserve, 0);
    const QString text =
        painter.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, title.width());
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void BoxCaption::mousePressEvent(QMouseEvent *event)
{
    QWindow *handle = window()->windowHandle();
    // The handle is null until the native window exists, and startSystemMove() returns false where
    // the platform cannot do it; the press then takes the default path.
    if (event->button() == Qt::LeftButton && handle && handle->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void BoxCaption::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout places the button, so each resize must: at width 200 and height 30 it goes to
    // (174, 6).
    close_->move(width() - kButtonRightMargin - kButtonSize, (height() - kButtonSize) / 2);
}
