#pragma once
// The application object: runs the main dialog modally; the program ends when it closes.
// It reads no command line and writes nothing anywhere.
#include <windows.h>

class RazerizoDar;

class RuzodozuDor {
public:
    RuzodozuDor();
    virtual ~RuzodozuDor();

    RuzodozuDor(const RuzodozuDor&) = delete;
    RuzodozuDor& operator=(const RuzodozuDor&) = delete;

    // Initialises COM for the thread and runs the main dialog until it closes, whichever
    // way; always FALSE (no message loop follows).
    virtual BOOL InitInstance();

    // Ends COM for the thread; the process's exit code once InitInstance has returned:
    // 0, or 1 when the main dialog could not be made.
    virtual int ExitInstance();

    // F1: the help, in a box of its own over the window the user is in.
    void OnHelp();

    // The main dialog's window while InitInstance runs it, else null.
    static HWND MainWindow();

private:
    RazerizoDar* m_pMainWnd = nullptr;
    bool m_inHelp = false;
    bool m_comInitialised = false;
    int m_exitCode = 0;
};
