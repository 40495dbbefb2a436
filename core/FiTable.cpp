#include "core/FiTable.h"

#include "core/DecimalDigits.h"
#include "core/Errors.h"

#include <cstring>
#include <stdexcept>

namespace dorvane {

FrictionTable FiTable;

std::size_t FrictionTable::IndexOf(int row, int column)
{
    if (row < 1 || row > Rows || column < 1 || column > Columns)
        throw std::out_of_range("friction table has no cell " + std::to_string(row) + ","
                                + std::to_string(column));
    return static_cast<std::size_t>((row - 1) * Columns + (column - 1));
}

double FrictionTable::at(int row, int column) const
{
    return values_[IndexOf(row, column)];
}

void FrictionTable::set(int row, int column, double value)
{
    values_[IndexOf(row, column)] = value;
}

namespace {

constexpr int EndOfData = -1;
constexpr char CtrlZ = 26;
constexpr std::size_t MaxTokenLength = 64;

// Buffered bytes of the source. A Ctrl-Z ends the data for good; the file
// is streamed in fixed chunks, so its size never costs memory.
class Reader {
public:
    explicit Reader(ByteSource& source) : source_(source) {}

    int Peek()
    {
        if (position_ == end_ && !Fill())
            return EndOfData;
        return static_cast<unsigned char>(buffer_[position_]);
    }

    void Advance() { ++position_; }

    // Skips bytes of code 32 or less and returns the first other one, or
    // EndOfData.
    int SkipBlanks()
    {
        for (;;) {
            if (position_ == end_ && !Fill())
                return EndOfData;
            while (position_ != end_ && static_cast<unsigned char>(buffer_[position_]) <= ' ')
                ++position_;
            if (position_ != end_)
                return static_cast<unsigned char>(buffer_[position_]);
        }
    }

    // Discards the rest of the line up to and including its line feed. A
    // carriage return alone ends no line.
    void SkipLine()
    {
        for (;;) {
            if (position_ == end_ && !Fill())
                return;
            const void* feed = std::memchr(buffer_ + position_, '\n', end_ - position_);
            if (feed != nullptr) {
                position_ = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_) + 1;
                return;
            }
            position_ = end_;
        }
    }

private:
    bool Fill()
    {
        if (ended_)
            return false;
        // A table fits in the first small read; whatever follows it in the
        // file is then never copied at all.
        const std::size_t want = reads_++ == 0 ? FirstRead : sizeof buffer_;
        position_ = 0;
        end_ = source_.Read(buffer_, want);
        if (const void* stop = std::memchr(buffer_, CtrlZ, end_)) {
            end_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_);
            ended_ = true;
        } else if (end_ == 0) {
            ended_ = true;
        }
        return end_ != 0;
    }

    static constexpr std::size_t FirstRead = 4096;

    ByteSource& source_;
    char buffer_[64 * 1024];
    int reads_ = 0;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

enum class TokenStatus { Valid, Invalid, Overflow };

// A value token: [+|-] digits [. digits] [(E|e) [+|-] digits], the sign not
// alone, the exponent with at least one digit, nothing else.
TokenStatus ConvertToken(std::string_view token, double& value)
{
    using detail::IsDigit;
    detail::DecimalParts parts;
    detail::ShortMantissa mantissa;
    std::size_t pos = 0;
    const auto digits = [&](detail::ShortMantissa* gather) {
        const std::size_t start = pos;
        for (; pos < token.size() && IsDigit(token[pos]); ++pos)
            if (gather != nullptr)
                gather->Add(token[pos]);
        return token.substr(start, pos - start);
    };

    if (token[pos] == '+' || token[pos] == '-') {
        parts.negative = token[pos] == '-';
        if (++pos == token.size())
            return TokenStatus::Invalid;
    }
    parts.integerDigits = digits(&mantissa);
    if (pos < token.size() && token[pos] == '.') {
        ++pos;
        parts.fractionDigits = digits(&mantissa);
    }
    if (pos < token.size() && (token[pos] == 'e' || token[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < token.size() && (token[pos] == '+' || token[pos] == '-'))
            negativeExponent = token[pos++] == '-';
        const std::string_view exponentDigits = digits(nullptr);
        if (exponentDigits.empty())
            return TokenStatus::Invalid;
        std::int64_t exponent = 0;
        for (char c : exponentDigits)
            exponent = detail::AppendExponentDigit(exponent, c);
        parts.exponent = negativeExponent ? -exponent : exponent;
    }
    if (pos != token.size())
        return TokenStatus::Invalid;

    const auto scale = parts.exponent - static_cast<std::int64_t>(parts.fractionDigits.size());
    if (detail::TryExactValue(mantissa, parts.negative, scale, value))
        return TokenStatus::Valid;
    const detail::DecimalValue number = detail::ToDouble(parts);
    if (number.overflow)
        return TokenStatus::Overflow;
    value = number.value;
    return TokenStatus::Valid;
}

}  // namespace

void ReadFiTable(ByteSource& source, FrictionTable& table)
{
    Reader reader(source);
    for (int row = 1; row <= FrictionTable::Rows; ++row) {
        for (int column = 1; column <= FrictionTable::Columns; ++column) {
            int byte = reader.SkipBlanks();
            if (byte == EndOfData) {
                table.set(row, column, 0.0);
                continue;
            }

            char token[MaxTokenLength];
            std::size_t length = 0;
            while (length < MaxTokenLength && byte != EndOfData && byte > ' ') {
                token[length++] = static_cast<char>(byte);
                reader.Advance();
                byte = reader.Peek();
            }

            double value = 0.0;
            const TokenStatus status = ConvertToken({token, length}, value);
            table.set(row, column, value);

            // Nothing after the last value's line is ever looked at, so its
            // line is not read to the end either.
            const bool last = row == FrictionTable::Rows && column == FrictionTable::Columns;
            if (!last)
                reader.SkipLine();
            if (status == TokenStatus::Invalid)
                throw IoError(IoError::InvalidNumericInput);
            if (status == TokenStatus::Overflow)
                throw FloatError(FloatError::Kind::Overflow);
        }
    }
}

}  // namespace dorvane
