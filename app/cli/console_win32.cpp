#include "app/cli/console.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <ios>
#include <optional>
#include <span>
#include <stdexcept>
#include <system_error>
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

// UTF-8 from UTF-16; std::length_error when either is longer than the system's
// conversion counts (INT_MAX).
std::string ToUtf8(const wchar_t* text, std::size_t size)
{
    if (size == 0)
        return {};
    if (size > INT_MAX)
        throw std::length_error("text longer than INT_MAX characters");
    const int length = static_cast<int>(size);
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        throw std::length_error("text longer than INT_MAX bytes in UTF-8");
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

// A failed read that is not the end of the input.
[[noreturn]] void ThrowReadError(DWORD error)
{
    throw std::ios_base::failure("standard input", std::error_code(static_cast<int>(error), std::system_category()));
}

// The bytes of a file or pipe as UTF-8 text: the first two bytes tell UTF-16 (a byte
// order mark FF FE or FE FF, converted as it comes) from bytes, which stay as they are
// until a line of them is handed out: UTF-8 when it is valid UTF-8, else in the ANSI code
// page, without the UTF-8 byte order mark at the start of the first line.
class InputDecoder {
public:
    // Appends the text of the next bytes of the input to `text`; `last` with the end of it,
    // where what is left of UTF-16 (a lone surrogate, an odd byte) reads as U+FFFD.
    void Decode(const char* bytes, std::size_t size, bool last, std::string& text)
    {
        if (m_source == Source::Unknown) {
            m_head.append(bytes, size);
            if (m_head.size() < 2 && !last)
                return;
            m_source = m_head.starts_with("\xFF\xFE")   ? Source::Utf16LE
                       : m_head.starts_with("\xFE\xFF") ? Source::Utf16BE
                                                         : Source::Bytes;
            std::string head;
            head.swap(m_head);
            const std::size_t mark = m_source == Source::Bytes ? 0 : 2; // UTF-16's byte order mark
            Append(head.data() + mark, head.size() - mark, last, text);
        } else {
            Append(bytes, size, last, text);
        }
        if (last && m_source != Source::Bytes)
            FlushUtf16(text);
    }

    // One line of that text, UTF-8: in place, or converted into `converted`; empty when
    // nothing is left of it (a byte order mark alone).
    std::span<char> Line(std::span<char> line, std::string& converted)
    {
        if (m_firstLine && std::string_view(line.data(), line.size()).starts_with("\xEF\xBB\xBF"))
            line = line.subspan(3); // the byte order mark of a UTF-8 file
        m_firstLine = false;
        if (line.empty() || m_source != Source::Bytes ||
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), static_cast<int>(line.size()), nullptr, 0) > 0)
            return line;
        std::wstring wide;
        ToWide(CP_ACP, std::string_view(line.data(), line.size()), wide, false);
        converted = ToUtf8(wide.data(), wide.size());
        return converted;
    }

private:
    enum class Source { Unknown, Bytes, Utf16LE, Utf16BE };

    void Append(const char* bytes, std::size_t size, bool last, std::string& text)
    {
        if (m_source == Source::Bytes) {
            text.append(bytes, size);
            return;
        }
        const bool bigEndian = m_source == Source::Utf16BE;
        for (std::size_t i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (!m_oddByte) {
                m_oddByte = byte;
                continue;
            }
            const unsigned first = *m_oddByte;
            m_oddByte.reset();
            m_units += static_cast<wchar_t>(bigEndian ? first << 8 | byte : byte << 8 | first);
        }
        // A high surrogate at the end waits for its low half.
        std::size_t take = m_units.size();
        if (take > 0 && m_units[take - 1] >= 0xD800 && m_units[take - 1] <= 0xDBFF && !last)
            --take;
        if (take > 0) {
            text += ToUtf8(m_units.data(), take);
            m_units.erase(0, take);
        }
    }

    void FlushUtf16(std::string& text)
    {
        if (m_oddByte)
            m_units += L'\xFFFD';
        m_oddByte.reset();
        if (!m_units.empty())
            text += ToUtf8(m_units.data(), m_units.size());
        m_units.clear();
    }

    Source m_source = Source::Unknown;
    bool m_firstLine = true;
    std::string m_head;                    // the first bytes, until the source is known
    std::optional<unsigned char> m_oddByte; // UTF-16: the first byte of a unit
    std::wstring m_units;                  // UTF-16: units not yet converted
};

// Standard input, one line at a time, as UTF-8: ReadConsoleW from a console; from a file
// or pipe, through an InputDecoder.
class InputBuffer : public std::streambuf {
public:
    InputBuffer() : m_handle(GetStdHandle(STD_INPUT_HANDLE)), m_console(IsConsole(m_handle)) {}

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        if (m_ended || !(m_console ? ReadFromConsole() : ReadFromFile())) {
            m_ended = true;
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    // The longest line handed on: the system's conversions count in int.
    static constexpr std::size_t kMaxLine = INT_MAX;
    static constexpr std::size_t kChunk = 65536;

    bool ReadFromConsole()
    {
        for (;;) {
            wchar_t text[4096];
            DWORD read = 0;
            if (!ReadConsoleW(m_handle, text, 4096, &read, nullptr)) {
                const DWORD error = GetLastError();
                if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
                    return false;
                ThrowReadError(error);
            }
            if (read == 0)
                return false;
            // Ctrl+Z at the start of a line ends the input, as it does for the C runtime.
            if (m_atLineStart && text[0] == 0x1A)
                return false;
            std::wstring wide = m_pendingSurrogate + std::wstring(text, read);
            m_pendingSurrogate.clear();
            if (wide.back() >= 0xD800 && wide.back() <= 0xDBFF) {
                m_pendingSurrogate = wide.back();
                wide.pop_back();
            }
            m_atLineStart = wide.empty() ? m_atLineStart : wide.back() == L'\n';
            m_line = ToUtf8(wide.data(), wide.size());
            if (!m_line.empty()) {
                setg(m_line.data(), m_line.data(), m_line.data() + m_line.size());
                return true;
            }
        }
    }

    // The next line into the get area. m_text holds the decoded text from m_begin on; no
    // line end lies before m_scanned, so that each byte is looked at once.
    bool ReadFromFile()
    {
        for (;;) {
            const std::size_t newline = m_text.find('\n', m_scanned);
            if (newline != std::string::npos) {
                if (HandOut(newline + 1))
                    return true;
                continue;
            }
            m_scanned = m_text.size();
            if (m_text.size() - m_begin > kMaxLine)
                throw std::length_error("a line of standard input is longer than INT_MAX bytes");
            if (m_atEndOfFile) {
                if (m_begin == m_text.size() || !HandOut(m_text.size()))
                    return false;
                return true;
            }
            // What is before m_begin has been handed out and read: drop it once it is
            // the larger part, so that each byte moves a bounded number of times.
            if (m_begin > m_text.size() / 2) {
                m_text.erase(0, m_begin);
                m_scanned -= m_begin;
                m_begin = 0;
            }
            ReadChunk();
        }
    }

    // Hands out the text from m_begin to `end` as one line; false when nothing is left of it.
    bool HandOut(std::size_t end)
    {
        const std::span<char> raw(m_text.data() + m_begin, end - m_begin);
        m_begin = m_scanned = end;
        if (raw.size() > kMaxLine)
            throw std::length_error("a line of standard input is longer than INT_MAX bytes");
        const std::span<char> line = m_decoder.Line(raw, m_line);
        if (line.empty())
            return false;
        setg(line.data(), line.data(), line.data() + line.size());
        return true;
    }

    // Decodes the next chunk of the input onto m_text, or sets m_atEndOfFile.
    void ReadChunk()
    {
        char chunk[kChunk];
        DWORD read = 0;
        if (!ReadFile(m_handle, chunk, sizeof chunk, &read, nullptr)) {
            const DWORD error = GetLastError();
            // The pipe's writer is gone: the end of the input. Any other error is one.
            if (error != ERROR_BROKEN_PIPE && error != ERROR_HANDLE_EOF)
                ThrowReadError(error);
            read = 0;
        }
        m_atEndOfFile = read == 0;
        m_decoder.Decode(chunk, read, m_atEndOfFile, m_text);
    }

    HANDLE m_handle;
    bool m_console;
    bool m_ended = false;
    bool m_atEndOfFile = false;
    bool m_atLineStart = true;
    std::wstring m_pendingSurrogate;
    InputDecoder m_decoder;
    std::string m_text;
    std::size_t m_begin = 0;
    std::size_t m_scanned = 0;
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
           "de l'UTF-8 valide, ou en UTF-16 quand elle commence par la marque d'ordre des\n"
           "octets de l'UTF-16 (ce qu'\u00e9crit la redirection > de PowerShell 5.1).\n";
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
