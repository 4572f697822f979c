// deltaq: the calculator's calculate command from a terminal and from scripts.
#include <cstdio>
#include <iostream>
#include <span>
#include <variant>

#include <unistd.h>

#include "calc/decimal_separator.h"
#include "calc/fpu.h"
#include "cli/batch.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/single_case.h"

namespace {

// Output to a pipe or a file leaves in large blocks; a terminal keeps getting whole lines as they come.
void BufferOutputUnlessTerminal() {
    static char buffer[1 << 16];
    if (isatty(STDOUT_FILENO) == 0) {
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
}

}  // namespace

int main(int argc, char** argv) {
    calc::fpu::EnterCalculationMode();
    BufferOutputUnlessTerminal();
    std::ios::sync_with_stdio(false);  // standard input is read through std::cin only
    std::cin.tie(nullptr);

    const std::span<const char* const> commandLine(argv, static_cast<std::size_t>(argc));
    const auto parsed = cli::ParseArguments(commandLine.empty() ? commandLine : commandLine.subspan(1));
    if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(stderr, "deltaq: %s\n%s", usage->reason.c_str(), cli::UsageText().c_str());
        return cli::kExitUsage;
    }
    const auto& options = std::get<cli::Options>(parsed);
    switch (options.action) {
        case cli::Action::ShowHelp:
            std::fputs(cli::UsageText().c_str(), stdout);
            return cli::kExitResults;
        case cli::Action::ShowVersion:
            std::fputs(cli::VersionText().c_str(), stdout);
            return cli::kExitResults;
        case cli::Action::Batch:
        case cli::Action::Calculate:
            break;
    }
    if (options.separator) {
        calc::SetLocaleDecimalSeparator(*options.separator);
    } else {
        calc::RefreshDecimalSeparator();
    }
    if (options.action == cli::Action::Batch) {
        return cli::RunBatch(std::cin, stdout, options.scan);
    }
    return cli::RunSingleCase(options, stdout, stderr);
}
