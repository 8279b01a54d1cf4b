#pragma once
// Decoding of the logger's replies into the work status record.
#include <QString>

#include <cstdint>
#include <optional>

namespace talix {

class LoggerStatus;

// Decodes the reply of a command code into work. True when the reply was
// accepted; false for codes without a decoder, failed range checks and numbers
// that do not convert. A decoder that fails part-way keeps what it had stored.
// The model reply ("00") also makes probe a copy of work; the decoders whose
// meaning depends on the model ask probe's model.
bool parseReply(const QString& code, const QString& reply, LoggerStatus& work, LoggerStatus& probe);

// The value of a real-time reply ("31", "32"): the data field as one
// hexadecimal number, a 32-bit integer; none when it does not convert.
std::optional<std::int32_t> realTimeValue(const QString& reply);

} // namespace talix
