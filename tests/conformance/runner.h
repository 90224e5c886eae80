// Runs the conformance table on a back end: one GoogleTest test per case, each on a fresh window.
#pragma once

#include <functional>
#include <memory>

#include "tests/conformance/driver.h"
#include "tests/conformance/table.h"

namespace conformance {

// Runs one case's steps on a driver whose window is fresh, checking each expectation.
void RunCase(const Case& c, Driver& driver);

// Registers one test per case of the table, in the suite "Conformance", each with a fresh driver from makeDriver.
// A case the table marks as not drivable on this back end is reported as skipped, with the table's reason.
void RegisterCases(const std::string& backEnd, std::function<std::unique_ptr<Driver>()> makeDriver);

// The main() of a back end's table program: GoogleTest initialised, the cases registered, all run.
int RunTable(int argc, char** argv, const std::string& backEnd, std::function<std::unique_ptr<Driver>()> makeDriver);

}  // namespace conformance
