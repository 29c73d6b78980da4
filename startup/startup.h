#pragma once
#include "startupengine.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class frmMirthel;

// The start-up procedure: help file, engine, screen check, splash,
// settings, database, first-run dialog, main window. A step that fails
// unloads every form.
class Startup {
    Q_DECLARE_TR_FUNCTIONS(Startup)

public:
    struct Hooks {
        // Creates the drill engine (required).
        std::function<std::unique_ptr<StartupEngine>()> createEngine;
        // The screen's size in pixels; default: the primary screen's.
        std::function<QSize()> screenSize;
        // The first-run test; default: OnlySampleStudent().
        std::function<bool()> onlySampleStudent;
        // Shows the home-users dialog modally; default: frmHomeUsers.
        std::function<void()> showHomeUsers;
        // Where the program's files lie; default: ui::findProgramFolder()
        // (beside the executable in a build tree, else the installed data folder).
        QString programFolder;
    };

    enum class Result {
        Running,  // the main window is up; the event loop takes over
        Declined, // the user chose not to go on at the resolution question
        Failed,   // a step failed and every form has been unloaded
    };

    explicit Startup(Hooks hooks);
    ~Startup();

    Result Main();

    // The process exit status for a result that ends the program.
    static int exitCode(Result result);

    // The question asked on a screen below 800 x 600 pixels.
    static QString lowResolutionText(int width, int height);

    StartupEngine* engine() const { return m_engine.get(); }
    frmMirthel* mainWindow() const;

private:
    Result fail();

    Hooks m_hooks;
    std::unique_ptr<StartupEngine> m_engine;
    QPointer<frmMirthel> m_mainWindow;
};

// First-run test: True in a home installation whose students table holds
// only the sample student with its initial password; False in school mode
// without touching the database. Throws db::Error when the query fails.
bool OnlySampleStudent();

// Closes and deletes every top-level window, last to first. Not to be
// called from inside one of those windows' own event handlers.
void UnloadAllForms();
