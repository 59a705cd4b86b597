#pragma once

#include <QtTest>

#include "ui/Application.h"

// The main() of every window test. Like QTEST_MAIN, but the tests run under the game's own
// application object, so they see its icon, its accessibility and its error box.
#define TRACNGHIEM_TEST_MAIN(TestClass)                  \
    int main(int argc, char** argv) {                    \
        tracnghiem::Application application(argc, argv); \
        TestClass test;                                  \
        return QTest::qExec(&test, argc, argv);          \
    }
