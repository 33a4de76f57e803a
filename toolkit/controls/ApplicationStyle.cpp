#include "controls/ApplicationStyle.h"

#include "controls/DeferredIcon.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>

void ApplicationStyle::drawControl(ControlElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const
{
    // The bar holds the focus exactly while it is selected from the keyboard.
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element == CE_MenuBarItem && item && (item->state & State_Selected) &&
        !(item->state & State_Sunken) && widget && widget->hasFocus()) {
        QStyleOptionMenuItem selected = *item;
        selected.state |= State_Sunken;
        QProxyStyle::drawControl(element, &selected, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // The base style rules a line along the bar's bottom edge, except under an open item. The
    // window's etched line along the top of the client area is that edge already; the rule would
    // stand as a third line just above it. The rule is a one-pixel pen centred on the bottom row,
    // so at a scale factor it reaches half a pixel above that row.
    const bool open = option->state & State_Selected && option->state & State_Sunken;
    if ((element == CE_MenuBarEmptyArea || element == CE_MenuBarItem) && !open) {
        const QRectF rule(option->rect.left(), option->rect.bottom() - 0.5, option->rect.width(),
                          1.5);
        painter->fillRect(rule, option->palette.window());
    }
}

QRect ApplicationStyle::subElementRect(SubElement element, const QStyleOption *option,
                                       const QWidget *widget) const
{
    if (element != SE_RadioButtonContents)
        return QProxyStyle::subElementRect(element, option, widget);
    const QRect mark = visualRect(option->direction, option->rect,
                                  subElementRect(SE_RadioButtonIndicator, option, widget));
    const int spacing = pixelMetric(PM_RadioButtonLabelSpacing, option, widget);
    const QRect text(mark.left() + mark.width() + spacing, option->rect.top(),
                     option->rect.width() - mark.width() - spacing, option->rect.height());
    return visualRect(option->direction, option->rect, text);
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    // Asked on behalf of a widget being built; the deferred icon asks the base style itself.
    if (icon == SP_ToolBarHorizontalExtensionButton && widget)
        return DeferredStandardIcon(baseStyle(), icon);
    return QProxyStyle::standardIcon(icon, option, widget);
}
