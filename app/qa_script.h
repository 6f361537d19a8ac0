#pragma once
// Reads a QA script file (JSON, format in docs/qa-driver.md) into its steps.
#include "app/qa_steps.h"

#include <memory>
#include <string>
#include <vector>

namespace quarn::app {

struct QaScriptStep {
    std::string text;  // the step as written, for the report
    std::unique_ptr<QaStep> step;
};

struct QaScript {
    std::vector<QaScriptStep> steps;
    std::string error;  // set when the file is missing or malformed: names the file, the step and why
};

QaScript loadQaScript(const std::string& path);
QaScript parseQaScript(const std::string& json, const std::string& sourceName);

}  // namespace quarn::app
