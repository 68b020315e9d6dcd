// A bare Qt 6 dialog: the yardstick for the start-up of lexigril.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare"));
    dialog.resize(400, 150);
    return dialog.exec();
}
