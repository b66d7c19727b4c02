#pragma once
// Qt picks up the user's locale when the application object is created; numbers in this
// program are "." throughout, so call this right after creating it.
namespace pq {

void UseDotDecimalSeparatorInQt();

}  // namespace pq
