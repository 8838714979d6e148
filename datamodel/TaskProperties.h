/*
 * Declares two parallel trees, one of keys and one of accessor classes, from the same three
 * tables. VX_PROPERTY stands for a key in the first tree and for an accessor in the second, and is
 * undefined after each table so that it can be defined again.
 */
#pragma once

#include <OrvexSDKKit/OrvexSDKKitExport.h>

// Tasks: what command and key-sequence tasks share, and each kind's own.

#include <OrvexSDKKit/datamodel/BaseObjectProperties.h>

namespace VXDataKeys::OrvexDocument {

struct ORVEXSDKKIT_EXPORT Task : Base {
    Task() = delete;
    // Only announced here: a kind derives from Task, which must be complete before it can be a
    // base.
    struct CommandTask;
    struct KeySequenceTask;

#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/Task.inc>
#undef VX_PROPERTY
};

// Inherits the shared task keys and adds those of its own table.
struct ORVEXSDKKIT_EXPORT Task::CommandTask : Task {
    CommandTask() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/CommandTask.inc>
#undef VX_PROPERTY
};

struct ORVEXSDKKIT_EXPORT Task::KeySequenceTask : Task {
    KeySequenceTask() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include <OrvexSDKKit/datamodel/tables/KeySequenceTask.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class ORVEXSDKKIT_EXPORT Task : public Base {
public:
    using Base::Base;
    class CommandTask;
    class KeySequenceTask;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/Task.inc>
#undef VX_PROPERTY
};

class ORVEXSDKKIT_EXPORT Task::CommandTask : public Task {
public:
    using Task::Task;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/CommandTask.inc>
#undef VX_PROPERTY
};

// A sibling of CommandTask, so neither kind offers the other's accessors.
class ORVEXSDKKIT_EXPORT Task::KeySequenceTask : public Task {
public:
    using Task::Task;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include <OrvexSDKKit/datamodel/tables/KeySequenceTask.inc>
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
