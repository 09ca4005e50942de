#include "runs/run_state.h"

namespace velkaspor {

WorkerThread WORKER_THREAD;
RunRecords RUN_RECORDS;

WorkerThread::~WorkerThread() {
    if (!thread.joinable()) return;
    if (ENDED) thread.join();
    else thread.detach();
}

}  // namespace velkaspor
