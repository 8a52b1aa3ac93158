// The bridge's `profile` namespace: the event database (core/event_database.h)
// and the page's snapshots as files in the profile folder
// (core/snapshot_store.h). The database's operations run on one worker thread in
// call order, the snapshot files' on another, so a later write never lands
// before an earlier one of its kind, a slow disk does not hold up the window,
// and a save never waits behind a whole snapshot being written.
#pragma once

#include <jsc/jsc.h>

#include <string>

#include "core/event_database.h"
#include "core/snapshot_store.h"
#include "gtk/bridge/js_values.h"
#include "gtk/bridge/serial_worker.h"

namespace talvo {

class ProfileService {
 public:
  explicit ProfileService(const std::string& profileDir);

  // Handles profile.<method>; throws CallError for arguments it refuses.
  void handle(const std::string& method, JSCValue* args, const ReplyPtr& reply);

 private:
  void writeSnapshot(JSCValue* args, const ReplyPtr& reply);
  void readSnapshot(JSCValue* args, const ReplyPtr& reply);
  void listSnapshots(const ReplyPtr& reply);
  void preserveSnapshot(JSCValue* args, const ReplyPtr& reply);
  void writeReminderSchedule(JSCValue* args, const ReplyPtr& reply);
  void openStore(const ReplyPtr& reply, bool reset);
  void commitStore(JSCValue* args, const ReplyPtr& reply);

  std::string profileDir_;
  SnapshotStore store_;
  EventDatabase database_;  // used only on databaseWorker_'s thread
  // Last members: destroyed first, finishing their jobs while store_ and database_ live.
  SerialWorker snapshotWorker_;
  SerialWorker databaseWorker_;
};

}  // namespace talvo
