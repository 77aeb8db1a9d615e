// Helpers of the start-up tests: answering the modal forms the start-up shows, a root
// folder with settings of its own, and fast password hashes.
#pragma once

#include "support/Fixture.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <functional>
#include <gtest/gtest.h>

using namespace tv::registry;
using namespace tv::common;

namespace tv::test {

// Runs `f` on the modal dialog of type T once it is the active modal window. A guard
// rejects any modal dialog still open after a few seconds, so no test waits for a person.
template <class T>
void wanneerModaal(std::function<void(T*)> f)
{
    auto* timer = new QTimer;
    auto* guard = new QTimer;
    guard->setSingleShot(true);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, guard, f] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            guard->stop();
            timer->deleteLater();
            guard->deleteLater();
            f(d);
        }
    });
    QObject::connect(guard, &QTimer::timeout, [timer, guard] {
        ADD_FAILURE() << "the expected dialog " << T::staticMetaObject.className() << " did not come";
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
        timer->deleteLater();
        guard->deleteLater();
    });
    timer->start();
    guard->start(5000);
}

// A root folder with "Data" and the initial database, the registry pointing "RootDir" at it.
class OpstartOmgeving {
public:
    OpstartOmgeving() : adm(QStringLiteral("01"), QStringLiteral("2012"), false)
    {
        adm.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
        adm.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"), adm.root());
    }
    QString toegang() const { return adm.dataDir() + QStringLiteral("access.dat"); }
    QString slot() const { return adm.root() + QStringLiteral("instantie.lock"); }

    TestAdministratie adm;
};

} // namespace tv::test
