#pragma once

namespace tarnwell {

struct CatalogueStep;
struct ListedObject;

// Receives what the load reads, row by row, in load order.
class CatalogueConsumer {
public:
    virtual ~CatalogueConsumer() = default;
    virtual void stepStarted(const CatalogueStep& step) = 0;
    // rowNumber counts from 1 within the step.
    virtual void rowRead(const CatalogueStep& step, const ListedObject& object, int rowNumber) = 0;
    virtual void stepFinished(const CatalogueStep& step) = 0;
};

} // namespace tarnwell
