// Precompiled header of the test programs: the shared one, and the test libraries and Qt
// headers that nearly every test reads. Only outside headers stand here: a header of the
// project's own would make every test object depend on it.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableView>
#endif
