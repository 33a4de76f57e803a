// The yardstick for the calculator's start-up: the least a Qt program needs to put up a window of
// the same shape. Same flags, same fixed client size under a menu bar of one menu with three items,
// same corner, and nothing inside the client area, so whatever the calculator costs beyond this
// is the price of its own controls, fonts and pictures.
#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);

    QMainWindow window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Tirvel2"));
    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("О программе"));
    menu->addAction(QStringLiteral("Версия"));
    menu->addAction(QStringLiteral("Благодарности"));
    menu->addAction(QStringLiteral("ВАЖНО !!!"));

    auto *client = new QWidget(&window);
    client->setFixedSize(602, 413);
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Final size before the first show, as the calculator does, so the corner is the frame's.
    window.layout()->activate();
    window.move(171, 87);
    window.show();
    return QApplication::exec();
}
