#pragma once
// What a data window prints, by its selected tab.
namespace talix {

enum class PrintKind { Graph, List, OperatingTime };

} // namespace talix
