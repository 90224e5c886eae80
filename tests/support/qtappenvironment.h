// A global test environment that keeps one Qt application object alive for the whole test run.
#pragma once

#include <memory>

#include <gtest/gtest.h>

namespace plimsa_test {

// Fonts, QPainter and widgets need an application object. App is QGuiApplication or QApplication.
template <typename App>
class QtAppEnvironment : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<App>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    inline static char name_[] = "plimsa-tests";
    inline static char* argv_[] = {name_, nullptr};
    inline static int argc_ = 1;
    std::unique_ptr<App> app_;
};

// Registers the environment before main runs, so that suites linked with gtest_main need no main of their own.
// Include this header from one source file of the test executable and name the variable there:
//   const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();
template <typename App>
testing::Environment* RegisterQtApp()
{
    return testing::AddGlobalTestEnvironment(new QtAppEnvironment<App>);
}

}  // namespace plimsa_test
