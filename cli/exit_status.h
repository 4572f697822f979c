#pragma once

// The exit statuses of deltaq.
namespace cli {

inline constexpr int kExitResults = 0;
inline constexpr int kExitInputError = 1;  // also a batch in which some case gave no results
inline constexpr int kExitFault = 2;
inline constexpr int kExitUsage = 64;        // EX_USAGE of <sysexits.h>
inline constexpr int kExitOsError = 71;      // EX_OSERR: the system refused what the run needed (memory)
inline constexpr int kExitCannotWrite = 73;  // EX_CANTCREAT: the --map file could not be written
inline constexpr int kExitIoError = 74;      // EX_IOERR: standard input could not be read or output written

// Every status above, in order, as the help and the manual pages list them.
inline constexpr int kExitStatuses[] = {kExitResults, kExitInputError, kExitFault, kExitUsage,
                                        kExitOsError, kExitCannotWrite, kExitIoError};

}  // namespace cli
