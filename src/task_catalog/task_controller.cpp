/*
 * Asks the factories in turn for a controller and drops the null answers, so hosts can walk the
 * list without checking its entries.
 */
#include "task_catalog/task_controller.h"

ExtraTaskControllers ExtraTaskControllerExtensions::createExtraTaskControllers(
    const std::vector<const IExtraTaskControllerFactory*>& factories) {
    ExtraTaskControllers controllers;
    for (const IExtraTaskControllerFactory* factory : factories) {
        if (Ref<IExtraTaskController> controller = factory->createExtraTaskController()) {
            controllers.push_back(std::move(controller));
        }
    }
    return controllers;
}
