#pragma once
// The program's per-user folder: $PRONOVA_HOME when set, otherwise $XDG_DATA_HOME/pronova
// (default ~/.local/share/pronova). On first start it is created and seeded with the shipped
// data; the program then works in it.

#include <filesystem>
#include <string>
#include <vector>

std::filesystem::path ProgramFolderPath();

// Where the shipped data are: $PRONOVA_SHIPPED_DATA when set, else FindShippedData for the
// running program and the data folder of the configured installation.
std::filesystem::path ShippedDataFolder();

// The shipped data of the program `exe`: share/pronova beside its bin/ folder (an installed
// program, wherever it was installed), else a data/ or share/pronova folder in a folder above
// it (a program in its build tree), else `installed`.
std::filesystem::path FindShippedData(const std::filesystem::path& exe,
                                      const std::filesystem::path& installed);

// Creates `folder` when it does not exist and copies every top-level file of `shipped` into it
// (sub-folders such as the read-only tables stay where they are). An existing folder is left
// alone, but for an empty one (not a link), which is filled like a new one. False, with `error` set, when the folder cannot be created or seeded.
bool PrepareProgramFolder(const std::filesystem::path& folder,
                          const std::filesystem::path& shipped, std::string& error);

// Moves a damaged `file` aside, never deleting it: renamed to "<name>.danneggiato" beside it
// (or "<name>.danneggiato2", "3", ... when that name is taken). Returns the new path; empty
// when the file does not exist or cannot be renamed.
std::filesystem::path KeepDamagedFile(const std::filesystem::path& file);

// Puts the shipped team file and match file of `league` into `folder`, the present ones
// (when there) first kept aside with KeepDamagedFile; `keptAs` receives their new paths.
// False when a file cannot be kept aside or copied (both files are then as they were, or the
// shipped ones are missing; or the copy was cut short after it was decided, and the next start
// finishes it while the present ones stay kept aside).
bool RestoreShippedLeague(const std::filesystem::path& folder, const std::filesystem::path& shipped,
                          int league, std::vector<std::filesystem::path>& keptAs);
