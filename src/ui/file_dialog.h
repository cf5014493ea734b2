// The file dialog of the player's files (owner files, face pictures, versus files, replays): a
// modal window that lists a folder's files with a scroll bar and the wheel, filtered by the
// chosen pattern, moves into subfolders, up and to the home folder, and opens one or several
// files or saves under a typed name, asking before it overwrites (in the dialogue window, as
// the game asks everything). Names show in Shift-JIS; a name without a Shift-JIS form shows
// with its unshowable characters replaced and still opens. It answers paths of this machine
// (UTF-8), never a buffer of names.
//
// FileDialogFolder is what the window shows and does, without pixels; a queue of scripted
// answers (ScriptedFileDialogs) takes the window's place in tests.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/text_field.h"

class CaptionButton;
class VScrollBar;

enum class FileDialogMode { Open, OpenMany, Save };

// A filter: its label (Shift-JIS) and its patterns ("*.bmp", several joined by ';'; "*.*"
// every file). Extensions are compared without case.
struct FileFilter {
    std::string label;
    std::string pattern;
};

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;                // Shift-JIS
    std::vector<FileFilter> filters;  // the first is chosen at the start
    // The folder first shown: a name in the player's folder ("Facecg"), made when missing;
    // empty: the player's folder itself.
    std::string folder;
    std::string defaultExtension;  // without the dot; given to a saved name that has none
    std::string name;              // Shift-JIS: the name first offered for saving
    // Who asks before a save overwrites a file, and the yes/no pair he asks with: the caller's
    // own speaker and style, as in its other questions.
    PersonId asker = kAdvisorPerson;
    int32_t askStyle = kYesNoStyle;
};

// What the dialog answers: the chosen paths (one to save, one or more to open); none when
// the player cancelled.
struct FileDialogResult {
    std::vector<std::string> paths;
    bool Cancelled() const { return paths.empty(); }
};

// Whether a file name matches a filter's patterns.
bool FileMatchesPattern(const std::string& nameUtf8, const std::string& pattern);
// A name as the game shows it: Shift-JIS, each character without a Shift-JIS form as "？".
std::string ShowableName(const std::string& nameUtf8);

// A folder as the dialog shows it.
class FileDialogFolder {
public:
    struct Entry {
        std::string name;  // on disk (UTF-8)
        std::string shown; // Shift-JIS
        bool folder = false;
    };

    explicit FileDialogFolder(const FileDialogRequest& request);

    // The start: the request's folder in the player's folder, made when missing. False, with
    // the reason in `notice`, when it cannot be made or written (a save) or read; the listing
    // is then the nearest folder that can be read.
    bool Start();
    // Another folder; false, and nothing changes, when it cannot be read.
    bool Enter(const std::string& path);
    bool EnterEntry(size_t index);  // a subfolder of the listing
    bool Up();
    bool Home();
    void SetFilter(size_t index);
    // Lists the folder again (subfolders, then the files of the filter, each by name).
    void Refresh();

    // Open: the paths of the listed files at these indices (folders left out).
    std::vector<std::string> Chosen(const std::vector<size_t>& indices) const;

    // Save: the path for a typed name (Shift-JIS), the default extension added when it has
    // none. Empty, with the reason in `notice`, for a name that is empty, holds a folder
    // separator, is "." or "..", cannot be converted, or when the folder cannot be written.
    std::string SavePath(const std::string& typedSjis);
    // Whether a file of that path exists (so the dialog asks before overwriting).
    static bool Exists(const std::string& path);

    const std::string& Path() const { return path_; }
    std::string ShownPath() const { return ShowableName(path_); }
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t FilterIndex() const { return filter_; }
    const FileDialogRequest& Request() const { return request_; }
    // The last problem (Shift-JIS, a program text), for the dialog to show.
    std::string notice;

private:
    bool Readable(const std::string& path) const;
    FileDialogRequest request_;
    std::string path_;
    size_t filter_ = 0;
    std::vector<Entry> entries_;
};

// The window. Run shows it modally and answers.
class FileDialog : public TextFieldWindow {
public:
    static constexpr int32_t kRows = 14;
    static constexpr int32_t kRowHeight = 20;

    explicit FileDialog(const FileDialogRequest& request);
    ~FileDialog() override;
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    FileDialogResult Run();

    // The listing row of a point of the window; -1 off the rows.
    int32_t RowAt(const Point& p) const;
    // A click on listing row `row`: a folder is entered; a file is marked (several may be, one
    // at a time otherwise) and, for saving, its name taken into the name field.
    void ClickRow(int32_t row);
    // The open or save button (Enter): true when the dialog ends with `result`.
    bool Accept();
    void Draw() override;
    void DrawText() override;
    int OnWheel(Event& e) override;
    int OnKey(Event& e) override;
    int OnButton2(Event& e) override;
    void OnNotify(Event& e) override;
    void Close() override;

    FileDialogFolder folder;
    std::vector<bool> marked;
    int32_t topRow = 0;
    FileDialogResult result;
    char nameBuffer[256] = {};

private:
    void Listed();  // after the listing changed
    void DrawRows();
    void ShowNotice();
    VScrollBar* scrollBar_ = nullptr;
    std::vector<CaptionButton*> buttons_;
};

// Shows the dialog (or answers from the scripted queue while one is installed).
FileDialogResult RunFileDialog(const FileDialogRequest& request);

// Scripted answers in place of the window, for tests: while one exists RunFileDialog takes
// the next answer (paths, or none for a cancel) and records the request and what the window
// would have said about its folder (the folder is made as the window makes it). With the
// queue empty it answers a cancel.
class ScriptedFileDialogs {
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs();
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void Choose(std::vector<std::string> paths) { answers.push_back(std::move(paths)); }
    void Cancel() { answers.emplace_back(); }

    std::deque<std::vector<std::string>> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> notices;  // Shift-JIS
};
