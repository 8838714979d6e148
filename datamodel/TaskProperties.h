#pragma once

// Tasks: what command and key-sequence tasks share, and each kind's own.

#include "datamodel/BaseObjectProperties.h"

namespace VXDataKeys::OrvexDocument {

struct Task : Base {
    Task() = delete;
    struct CommandTask;
    struct KeySequenceTask;

#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/Task.inc"
#undef VX_PROPERTY
};

struct Task::CommandTask : Task {
    CommandTask() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/CommandTask.inc"
#undef VX_PROPERTY
};

struct Task::KeySequenceTask : Task {
    KeySequenceTask() = delete;
#define VX_PROPERTY VX_DECLARE_KEY
#include "datamodel/tables/KeySequenceTask.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataKeys::OrvexDocument

namespace VXDataPropertyAccessors::OrvexDocument {

class Task : public Base {
public:
    using Base::Base;
    class CommandTask;
    class KeySequenceTask;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/Task.inc"
#undef VX_PROPERTY
};

class Task::CommandTask : public Task {
public:
    using Task::Task;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/CommandTask.inc"
#undef VX_PROPERTY
};

class Task::KeySequenceTask : public Task {
public:
    using Task::Task;

#define VX_PROPERTY VX_DECLARE_ACCESSOR
#include "datamodel/tables/KeySequenceTask.inc"
#undef VX_PROPERTY
};

}  // namespace VXDataPropertyAccessors::OrvexDocument
