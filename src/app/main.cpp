#include <QApplication>

#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LOG_INFO(VPOS, "Vostrel starting");
    int rc = app.exec();
    StopAllDispatchQueues();
    return rc;
}
