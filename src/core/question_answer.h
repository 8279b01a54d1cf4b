#pragma once
// The answer to a question that may also be called off: Yes, No, or Cancel (the
// Esc key, or the window's close button). Cancel leaves everything as it was.
namespace talix {

enum class QuestionAnswer { Yes, No, Cancel };

} // namespace talix
