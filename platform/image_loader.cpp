// Announced images: read on the game's thread, decoded by a pool of workers,
// handed out in the order the loader asks for them.
#include "platform/image_loader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gfx.h"
#include "platform/internal.h"

namespace {

struct Job {
  std::string path;
  std::vector<unsigned char> bytes;  // the worker's until it is done
  bool dropped = false;              // no longer wanted: not decoded
  bool done = false;
  DecodedImage image;
};

struct Pool {
  int workers = ImageLoaderDefaultWorkers();
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable queued;    // a job to decode, or stop
  std::condition_variable finished;  // a job is done
  std::deque<std::shared_ptr<Job>> todo;
  bool stopping = false;
  // The game thread's own: announced jobs in announce order.
  std::deque<std::shared_ptr<Job>> announced;
  // Workers still there at exit are stopped, not left to end the program.
  ~Pool() { ImageLoaderStop(); }
};

Pool gPool;

void Work() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(gPool.mutex);
      gPool.queued.wait(lock, [] { return gPool.stopping || !gPool.todo.empty(); });
      if (gPool.stopping) return;
      job = std::move(gPool.todo.front());
      gPool.todo.pop_front();
      if (job->dropped) continue;
    }
    DecodedImage image = ImageDecodePng(job->bytes);
    std::vector<unsigned char>().swap(job->bytes);
    {
      std::lock_guard lock(gPool.mutex);
      job->image = std::move(image);
      job->done = true;
    }
    gPool.finished.notify_all();
  }
}

// Marks the announced jobs [0, end) dropped and forgets them.
void DropAnnounced(size_t end) {
  {
    std::lock_guard lock(gPool.mutex);
    for (size_t i = 0; i < end; ++i) gPool.announced[i]->dropped = true;
  }
  gPool.announced.erase(gPool.announced.begin(), gPool.announced.begin() + ptrdiff_t(end));
}

}  // namespace

int ImageLoaderDefaultWorkers() { return int(std::max(1u, std::thread::hardware_concurrency())); }

void ImageLoaderSetWorkers(int workers) { gPool.workers = std::max(1, workers); }

int GfxAnnounceImage(const char* path) {
  if (!path || gPool.workers <= 1) return 0;
  auto job = std::make_shared<Job>();
  job->path = path;
  // A file that cannot be read needs no worker: it is done, without pixels
  // and with the reason, which is told when the load takes it.
  job->image.failure = ImageReadBytes(path, job->bytes);
  job->done = job->image.failure != LoadFailure::kNone;
  if (!job->done && job->bytes.empty()) {
    job->image = ImageDecodePng(job->bytes);
    job->done = true;
  }
  gPool.announced.push_back(job);
  if (job->done) return 0;
  {
    std::lock_guard lock(gPool.mutex);
    if (gPool.threads.empty()) {
      gPool.stopping = false;
      for (int i = 0; i < gPool.workers; ++i) gPool.threads.emplace_back(Work);
    }
    gPool.todo.push_back(std::move(job));
  }
  gPool.queued.notify_one();
  return 0;
}

DecodedImage ImageLoaderTake(const char* path) {
  auto it = std::find_if(gPool.announced.begin(), gPool.announced.end(),
                         [path](const std::shared_ptr<Job>& job) { return job->path == path; });
  DecodedImage image;
  if (it == gPool.announced.end()) {
    DropAnnounced(gPool.announced.size());
    std::vector<unsigned char> bytes;
    image.failure = ImageReadBytes(path, bytes);
    if (image.failure == LoadFailure::kNone) image = ImageDecodePng(bytes);
  } else {
    std::shared_ptr<Job> job = *it;
    DropAnnounced(size_t(it - gPool.announced.begin()));
    gPool.announced.pop_front();
    std::unique_lock lock(gPool.mutex);
    gPool.finished.wait(lock, [&job] { return job->done; });
    image = std::move(job->image);
  }
  ReportLoadFailure(path, image.failure);
  return image;
}

void ImageLoaderStop() {
  DropAnnounced(gPool.announced.size());
  {
    std::lock_guard lock(gPool.mutex);
    gPool.stopping = true;
    gPool.todo.clear();
  }
  gPool.queued.notify_all();
  for (std::thread& t : gPool.threads) t.join();
  gPool.threads.clear();
}
