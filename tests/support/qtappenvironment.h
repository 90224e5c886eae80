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

// Registers the environment before main runs, so that suites linked with gtest_main need no main of their own:
//   const auto* const qtEnvironment = plimsa_test::RegisterQtApp<QGuiApplication>();
// Registering twice returns the first registration: two application objects in one program would crash.
template <typename App>
testing::Environment* RegisterQtApp()
{
    static testing::Environment* const environment = testing::AddGlobalTestEnvironment(new QtAppEnvironment<App>);
    return environment;
}

}  // namespace plimsa_test
