#pragma once
// Where the program's files live. Every settings and data path is written relative to
// the program's folder ("\language\mysetup.ini"). An installed program cannot write
// there, so the files it writes go to the user's configuration folder instead and are
// looked for there first; files it only reads (language files, factory files) always
// come from the program's folder.
#include <filesystem>
#include <string_view>

namespace pq {

class AppPaths {
public:
    AppPaths(std::filesystem::path programDir, std::filesystem::path writableDir);

    // The program's folder as given, writing beside it when it is writable and not an
    // installed program's files, and to UserConfigDir() otherwise.
    static AppPaths ForProgramDir(const std::filesystem::path& programDir);
    // The folder an installed program's files live in (.../share/pq604znd).
    static bool IsInstalledFilesDir(const std::filesystem::path& dir);
    // The running program's folder ("." when it cannot be found).
    static std::filesystem::path ExecutableDir();
    // The folder of the program's own files for a program in `executableDir`: that folder
    // when it holds "language" (a build tree, an unpacked copy), else the installed data
    // folder beside it (../share/pq604znd) when that holds it, else `executableDir`.
    static std::filesystem::path ProgramFilesDir(const std::filesystem::path& executableDir);
    // $XDG_CONFIG_HOME/PQ_604ZND, or ~/.config/PQ_604ZND.
    static std::filesystem::path UserConfigDir();
    // "\language\mysetup.ini" (either slash, leading one optional) -> language/mysetup.ini
    static std::filesystem::path Relative(std::string_view programPath);

    const std::filesystem::path& ProgramDir() const { return program_; }
    const std::filesystem::path& WritableDir() const { return writable_; }
    bool WritesBesideProgram() const { return program_ == writable_; }

    // A file the program only reads: always from the program's folder.
    std::filesystem::path ReadOnly(std::string_view programPath) const;
    // A file the program also writes: the written copy when there is one, else the
    // program's folder.
    std::filesystem::path ForRead(std::string_view programPath) const;
    // Where to write it; its folder is created when missing.
    std::filesystem::path ForWrite(std::string_view programPath) const;
    // Where to write a file that is changed in part (a settings file): as ForWrite, and a
    // writable copy that does not exist yet starts as a copy of the program folder's file.
    std::filesystem::path ForUpdate(std::string_view programPath) const;

private:
    std::filesystem::path program_;
    std::filesystem::path writable_;
};

}  // namespace pq
