#pragma once
// Where routine frames live: pools of equal-sized blocks, so the frames the scheduler resumes one
// after the other sit close together in memory instead of among the objects made between them.
#include <cstddef>

namespace quarn::routine_frames {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;

}  // namespace quarn::routine_frames
