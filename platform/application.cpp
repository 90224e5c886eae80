// The default error report.
#include "platform/application.h"

namespace plat {

namespace {

std::string& TitleText()
{
    static std::string title = "plimsa";
    return title;
}

TErrorReport& Report()
{
    static TErrorReport report;
    return report;
}

}  // namespace

const std::string& TApplication::Title() { return TitleText(); }

void TApplication::SetExeName(const std::string& path)
{
    const std::string name = BaseName(path);
    if (!name.empty())
        TitleText() = name;
}

void TApplication::SetErrorReport(TErrorReport report) { Report() = std::move(report); }

void TApplication::HandleException(const ERunError& err)
{
    // With no report installed there is nothing to show it on; the error is dropped, as the event already was.
    if (Report())
        Report()(Title(), std::string(err.what()) + ".");
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

}  // namespace plat
