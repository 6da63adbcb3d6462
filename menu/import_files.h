#pragma once
// The files the Import dialog offers: the CSV and XML files of the data
// folder and of the home folder.
#include <filesystem>
#include <string>
#include <vector>

namespace kov {

// Each regular file (not a link) of `folders` whose name ends in .csv or
// .xml (any case) and that belongs to this user, so that a file another
// user put into a shared folder is never offered; by folder, then by name.
// A folder that cannot be read offers nothing.
std::vector<std::filesystem::path> importCandidates(const std::vector<std::filesystem::path>& folders);

// The folders to look in: the data folder, then HOME when it is an
// absolute path of another folder.
std::vector<std::filesystem::path> importFolders(const std::filesystem::path& dataFolder);

// A file name as typed: "~/" stands for HOME, and a relative name is in
// the data folder.
std::filesystem::path typedFileName(const std::string& typed, const std::filesystem::path& dataFolder);

}  // namespace kov
