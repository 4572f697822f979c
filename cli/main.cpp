// deltaq: the calculator's calculate command from a terminal and from scripts.
#include <cstdio>
#include <cstring>
#include <istream>
#include <new>
#include <string>
#include <variant>
#include <vector>

#include "calc/decimal_separator.h"
#include "cli/batch.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/input_reader.h"
#include "cli/messages.h"
#include "cli/options.h"
#include "cli/single_case.h"
#include "cli/table_command.h"

namespace {

// Gives the exit status of one run. Help, version and usage errors return before the decimal
// separator is settled, since they calculate nothing.
int Run(const std::vector<std::string>& arguments, const cli::StandardStreams& streams) {
    std::vector<const char*> pointers;
    // The pointers refer to the strings in `arguments`, which must stay unchanged while they are
    // parsed.
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.c_str());
    }
    const auto parsed = cli::ParseArguments(pointers);
    if (const auto* usage = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(streams.Err(), "deltaq: %s\n%s\n", usage->reason.c_str(), cli::_("Try 'deltaq --help'."));
        return cli::kExitUsage;
    }
    const auto& options = std::get<cli::Options>(parsed);
    switch (options.action) {
        case cli::Action::ShowHelp:
            std::fputs(cli::UsageText().c_str(), streams.Out());
            return cli::kExitResults;
        case cli::Action::ShowVersion:
            std::fputs(cli::VersionText().c_str(), streams.Out());
            return cli::kExitResults;
        case cli::Action::Batch:
        case cli::Action::Table:
        case cli::Action::Calculate:
            break;
    }
    // The separator is settled before any case is read, because it is shared state of calc rather
    // than an argument of the commands below.
    if (options.separator) {
        calc::SetLocaleDecimalSeparator(*options.separator);
    } else {
        calc::RefreshDecimalSeparator();
    }
    if (options.action == cli::Action::Batch) {
        cli::InputReader reader(0);
        std::istream in(&reader);
        const int status = cli::RunBatch(in, streams.Out(), streams.Err(), options.scan, cli::JobsOf(options));
        // A failed read reaches the stream as a plain end of input, so the batch's own status
        // cannot tell it. The reader's error therefore replaces that status.
        if (reader.Error() != 0) {
            std::fflush(streams.Out());  // the cases answered so far come first, as they happened
            const std::string message =
                cli::Formatted(cli::_("cannot read standard input: %s"), std::strerror(reader.Error()));
            std::fprintf(streams.Err(), "deltaq: %s\n", message.c_str());
            return cli::kExitIoError;
        }
        return status;
    }
    if (options.action == cli::Action::Table) {
        return cli::RunTableCommand(options, streams.Out(), streams.Err());
    }
    return cli::RunSingleCase(options, streams.Out(), streams.Err());
}

}  // namespace

// The language is chosen first, so that usage errors are translated too. The streams live outside
// the try block, because the handler and Finish still need them after Run has failed.
int main(int argc, char** argv) {
    cli::UseUserLanguage();
    cli::StandardStreams streams;
    int status;
    try {
        status = Run(cli::ArgumentsAsUtf8(argc, argv), streams);
    } catch (const std::bad_alloc&) {
        // What was written stays, ahead of the line that says why the rest is missing.
        std::fflush(streams.Out());
        std::fprintf(streams.Err(), "deltaq: %s\n", cli::_("out of memory"));
        status = cli::kExitOsError;
    }
    // Finish comes last, since it can turn a good status into an output error when the results
    // could not be delivered.
    return streams.Finish(status);
}
