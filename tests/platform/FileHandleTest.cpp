#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <OrvexSDKKit/platform/files/FileHandle.h>

namespace {

using platform::Data;
using platform::Pipe;

// An empty read means either "nothing yet" or "nothing ever again"; only the
// second is the end of the file, and only once the writer is gone and every
// byte it wrote has been read.
TEST(FileHandle, EndOfFileOnlyOnceTheWriterIsGoneAndEverythingIsRead) {
    Pipe pipe;
    auto reader = pipe.fileHandleForReading();
    auto writer = pipe.fileHandleForWriting();

    EXPECT_TRUE(reader->readAvailableData().empty());
    EXPECT_FALSE(reader->atEndOfFile()) << "nothing written yet is no end";

    ASSERT_TRUE(writer->writeData(Data::fromString("abc")));
    writer->closeFile();
    EXPECT_EQ(reader->bytesAvailable(), 3u);
    EXPECT_EQ(reader->readAvailableData(2).toString(), "ab");
    EXPECT_FALSE(reader->atEndOfFile());
    EXPECT_EQ(reader->readAvailableData().toString(), "c");
    EXPECT_FALSE(reader->atEndOfFile()) << "the last bytes are no end yet";

    EXPECT_TRUE(reader->readAvailableData().empty());
    EXPECT_TRUE(reader->atEndOfFile());
    EXPECT_TRUE(reader->readAvailableData().empty());
    EXPECT_TRUE(reader->atEndOfFile());
}

TEST(FileHandle, TheReadabilityHandlerHearsOfTheEndOfTheFileOnce) {
    Pipe pipe;
    auto reader = pipe.fileHandleForReading();
    std::mutex mutex;
    std::condition_variable changed;
    std::string received;
    int endsOfFile = 0;
    reader->setReadabilityHandler([&](platform::FileHandle& handle) {
        auto data = handle.readAvailableData();
        std::lock_guard lock(mutex);
        received += data.toString();
        if (data.empty() && handle.atEndOfFile()) ++endsOfFile;
        changed.notify_all();
    });
    ASSERT_TRUE(pipe.fileHandleForWriting()->writeData(Data::fromString("line")));
    pipe.fileHandleForWriting()->closeFile();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return endsOfFile > 0; }));
    }
    // A watcher that went on after the end would be woken at once, again and
    // again, since a closed pipe is always readable.
    reader->setReadabilityHandler(nullptr);
    reader->waitForReadabilityHandler();
    std::lock_guard lock(mutex);
    EXPECT_EQ(received, "line");
    EXPECT_EQ(endsOfFile, 1);
}

}  // namespace
