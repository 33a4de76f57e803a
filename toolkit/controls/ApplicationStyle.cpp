#include "controls/ApplicationStyle.h"

#include "controls/DeferredIcon.h"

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
}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    // Asked on behalf of a widget being built; the deferred icon asks the base style itself.
    if (icon == SP_ToolBarHorizontalExtensionButton && widget)
        return DeferredStandardIcon(baseStyle(), icon);
    return QProxyStyle::standardIcon(icon, option, widget);
}
