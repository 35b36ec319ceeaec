#pragma once

namespace wendrix {

// How an operation ended, as a notice card reports it.
enum class NoticeOutcome { done, failed, locked };

} // namespace wendrix
