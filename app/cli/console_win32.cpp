#include "app/cli/console.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace console {
namespace {

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// UTF-16 from the code page's bytes; with `strict`, false (and nothing) for bytes that
// are not valid in it. Otherwise invalid bytes become U+FFFD.
bool ToWide(UINT codePage, std::string_view bytes, std::wstring& out, bool strict)
{
    out.clear();
    if (bytes.empty())
        return true;
    const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
    const int length = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, flags, bytes.data(), length, nullptr, 0);
    if (n <= 0)
        return false;
    out.resize(static_cast<std::size_t>(n));
    MultiByteToWideChar(codePage, flags, bytes.data(), length, out.data(), n);
    return true;
}

std::string ToUtf8(const wchar_t* text, std::size_t size)
{
    if (size == 0)
        return {};
    const int length = static_cast<int>(size);
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
    return out;
}

// Bytes at the end of `text` that begin a UTF-8 sequence without finishing it.
std::size_t IncompleteUtf8Tail(const char* text, std::size_t size)
{
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(text[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

// Standard output or error: UTF-8 from the program, WriteConsoleW to a console, the bytes
// themselves to a file or pipe.
class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(DWORD which) : m_handle(GetStdHandle(which)), m_console(IsConsole(m_handle))
    {
        setp(m_buffer, m_buffer + sizeof m_buffer);
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!Flush())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return Flush() ? 0 : -1; }

private:
    bool Flush()
    {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        // In a console, a character cut by the end of the buffer waits for its last bytes.
        const std::size_t keep = m_console ? IncompleteUtf8Tail(pbase(), size) : 0;
        const bool ok = m_console ? WriteConsole(pbase(), size - keep) : WriteBytes(pbase(), size);
        std::copy(pbase() + (size - keep), pbase() + size, m_buffer);
        setp(m_buffer, m_buffer + sizeof m_buffer);
        pbump(static_cast<int>(keep));
        return ok;
    }

    bool WriteBytes(const char* data, std::size_t size)
    {
        while (size > 0) {
            DWORD written = 0;
            if (!WriteFile(m_handle, data, static_cast<DWORD>(size), &written, nullptr) || written == 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    bool WriteConsole(const char* data, std::size_t size)
    {
        std::wstring wide;
        ToWide(CP_UTF8, std::string_view(data, size), wide, false);
        const wchar_t* p = wide.data();
        std::size_t left = wide.size();
        while (left > 0) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
            if (!WriteConsoleW(m_handle, p, chunk, &written, nullptr) || written == 0)
                return false;
            p += written;
            left -= written;
        }
        return true;
    }

    HANDLE m_handle;
    bool m_console;
    char m_buffer[16384];
};

// Standard input, one line at a time, as UTF-8: ReadConsoleW from a console; from a file
// or pipe, each line as UTF-8 when it is valid UTF-8, else in the ANSI code page.
class InputBuffer : public std::streambuf {
public:
    InputBuffer() : m_handle(GetStdHandle(STD_INPUT_HANDLE)), m_console(IsConsole(m_handle)) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_ended || !(m_console ? ReadFromConsole() : ReadFromFile()))
            return traits_type::eof();
        setg(m_line.data(), m_line.data(), m_line.data() + m_line.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    bool ReadFromConsole()
    {
        for (;;) {
            wchar_t text[4096];
            DWORD read = 0;
            if (!ReadConsoleW(m_handle, text, 4096, &read, nullptr) || read == 0) {
                m_ended = true;
                return false;
            }
            // Ctrl+Z at the start of a line ends the input, as it does for the C runtime.
            if (m_atLineStart && text[0] == 0x1A) {
                m_ended = true;
                return false;
            }
            std::wstring wide = m_pendingSurrogate + std::wstring(text, read);
            m_pendingSurrogate.clear();
            if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) {
                m_pendingSurrogate = wide.back();
                wide.pop_back();
            }
            m_atLineStart = wide.empty() ? m_atLineStart : wide.back() == L'\n';
            m_line = ToUtf8(wide.data(), wide.size());
            if (!m_line.empty())
                return true;
        }
    }

    bool ReadFromFile()
    {
        std::size_t end;
        while ((end = m_raw.find('\n')) == std::string::npos && !m_atEndOfFile) {
            char chunk[65536];
            DWORD read = 0;
            if (!ReadFile(m_handle, chunk, sizeof chunk, &read, nullptr) || read == 0)
                m_atEndOfFile = true; // end of the file, or the pipe's writer is gone
            else
                m_raw.append(chunk, read);
        }
        if (m_raw.empty()) {
            m_ended = true;
            return false;
        }
        const std::size_t take = end == std::string::npos ? m_raw.size() : end + 1;
        std::string_view line(m_raw.data(), take);
        if (m_firstLine && line.starts_with("\xEF\xBB\xBF"))
            line.remove_prefix(3); // the byte order mark of a UTF-8 file
        m_firstLine = false;
        std::wstring wide;
        if (ToWide(CP_UTF8, line, wide, true)) {
            m_line.assign(line);
        } else {
            ToWide(CP_ACP, line, wide, false);
            m_line = ToUtf8(wide.data(), wide.size());
        }
        m_raw.erase(0, take);
        return !m_line.empty() || ReadFromFile();
    }

    HANDLE m_handle;
    bool m_console;
    bool m_ended = false;
    bool m_atEndOfFile = false;
    bool m_atLineStart = true;
    bool m_firstLine = true;
    std::wstring m_pendingSurrogate;
    std::string m_raw;
    std::string m_line;
};

} // namespace

std::string Open(int& argc, char**& argv)
{
    // The buffers are never destroyed: std::cout is flushed at exit, after the static
    // objects of this file would have gone.
    static auto* const output = new OutputBuffer(STD_OUTPUT_HANDLE);
    static auto* const error = new OutputBuffer(STD_ERROR_HANDLE);
    static auto* const input = new InputBuffer;
    std::cout.rdbuf(output);
    std::cerr.rdbuf(error);
    std::clog.rdbuf(error);
    std::cin.rdbuf(input);

    // The arguments as typed, whatever the ANSI code page could have carried of them.
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        static std::vector<std::string> arguments;
        static std::vector<char*> pointers;
        arguments.clear();
        for (int i = 0; i < count; ++i)
            arguments.push_back(ToUtf8(wide[i], wcslen(wide[i])));
        LocalFree(wide);
        pointers.clear();
        for (std::string& a : arguments)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        argc = count;
        argv = pointers.data();
    }
    return "UTF-8";
}

const char* EncodingHelp()
{
    return "\n"
           "Dans une console, motifs et r\u00e9ponses s'affichent en Unicode, quelle que soit la\n"
           "page de codes. Redirig\u00e9e, la sortie est en UTF-8 ; l'entr\u00e9e redirig\u00e9e est lue\n"
           "en UTF-8, ou dans la page de codes ANSI de Windows pour une ligne qui n'est pas\n"
           "de l'UTF-8 valide.\n";
}

bool InputIsInteractive()
{
    return IsConsole(GetStdHandle(STD_INPUT_HANDLE));
}

const char* EndOfInputKeys()
{
    return "Ctrl+Z puis Entr\u00e9e";
}

} // namespace console
