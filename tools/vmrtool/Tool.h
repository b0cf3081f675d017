// Shared pieces of the vmrtool commands.
#pragma once

#include "image/RadioImage.h"

#include <CLI/CLI.hpp>

#include <string>

namespace vmrtool {

// A codeplug file's two parts, as the commands load and save them.
struct Codeplug {
    vmr::RadioImage image;
    vmr::ToneStandardTable tones;
};

// Exit statuses, as sysexits.h numbers them.
enum Exit : int {
    kOk = 0,
    kDifferent = 1, // diff: the codeplugs differ
    kUsage = 64,
    kDataErr = 65,     // a file that is not a codeplug
    kNoInput = 66,     // an input that cannot be opened
    kUnavailable = 69, // the port cannot be opened
    kCantCreate = 73,  // an output that cannot be created
    kIoErr = 74,
    kProtocol = 76,     // communication error with the radio
    kNoPerm = 77,       // access code refused or not given
    kInterrupted = 130, // a transfer stopped by Ctrl+C (128 + SIGINT)
};

// Each command group adds its subcommands; a command's callback stores its exit
// status in exitCode.
void RegisterFileCommands(CLI::App& app, int& exitCode);
void RegisterTransferCommands(CLI::App& app, int& exitCode);
void RegisterTextCommands(CLI::App& app, int& exitCode);
void RegisterCsvCommands(CLI::App& app, int& exitCode);

// The folder of the running program; empty where the system does not say.
std::string ProgramDir();

// Default.dat as the program finds it (beside vmrtool, then the installed data).
std::string FindDefaultData();

// Loads a codeplug file as the program's Open command does (the five-tone
// standards restored), or as it is on disk when restoreTones is false; on
// failure says why and sets exitCode.
bool LoadCodeplug(const std::string& path, vmr::RadioImage& image, vmr::ToneStandardTable& tones,
                  int& exitCode, bool restoreTones = true);

// Loads Default.dat and seeds the slot records, as the program does at start-up;
// on failure says why and sets exitCode.
bool LoadDefaultCodeplug(vmr::RadioImage& image, vmr::ToneStandardTable& tones, int& exitCode);

// Checks before any work that a codeplug can be written to path (a regular file
// or a new name in a folder that takes new files); on failure says why and sets
// exitCode.
bool CheckOutput(const std::string& path, int& exitCode);

// Writes a codeplug file atomically to path, its bytes taken as given; on
// failure says why (with the system's text) and sets exitCode.
bool SaveCodeplug(const std::string& path, const vmr::RadioImage& image,
                  const vmr::ToneStandardTable& tones, int& exitCode);

// Prints "vmrtool: message" to standard error.
void Complain(const std::string& message);

} // namespace vmrtool
