/*
 * Defines the keys and accessors of tasks, one table at a time, so that shared rows belong to Task
 * and the others to their kind.
 */
#include <OrvexSDKKit/datamodel/TaskProperties.h>

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Task, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/Task.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Task::CommandTask, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/CommandTask.inc>
#undef VX_PROPERTY

#define VX_PROPERTY(...) VX_DEFINE_DOCUMENT_ROW(Task::KeySequenceTask, __VA_ARGS__)
#include <OrvexSDKKit/datamodel/tables/KeySequenceTask.inc>
#undef VX_PROPERTY
