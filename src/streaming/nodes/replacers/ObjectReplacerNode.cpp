/*
 * Offers each streamed object to a list of rules until one replaces it. Settings hold templates by
 * name only, so ReadSettings stores the names beside each rule, and Create resolves them into the
 * rules of a new processor, which then listens to the input.
 */
#include "streaming/nodes/replacers/ObjectReplacerNode.h"

#include "engine/scene/SceneObject.h"
#include "platform/Log.h"
#include "streaming/pipeline/SettingsReader.h"

namespace Quarn {

void ObjectReplacer::OnStreamEvent(const SyncedData<Handle<SceneObject>>& synced, StreamEvent event) const {
    if (event == StreamEvent::Removed || !synced.data)
        return;
    // A rule that fails must not keep the object from the nodes that hear of it next.
    try {
        // Order matters: the first rule to return true ends the search. One that throws ends it as
        // well, so later rules do not get this object.
        for (const ObjectReplacerSettings& rule : m_Rules) {
            if (rule.TryReplace(*synced.data))
                return;
        }
    } catch (...) {
        Log::Exception("An object could not be replaced");
    }
}

void ObjectReplacerNode::ReadSettings(const SettingsReader& settings) {
    if (settings.Has("rules"))
        m_Settings.clear();
    for (const SettingsReader& record : settings.List("rules")) {
        // Both names refer into the new element, so what is read below lands in the stored rule.
        auto& [rule, templateNames] = m_Settings.emplace_back();
        record.Read("replacementObjectTemplates", templateNames);
        record.Read("isScaled", rule.isScaled);
        record.Read("heightAlign", rule.heightAlign, {"Center", "Bottom", "Top"});
        for (const SettingsReader& fields : record.List("conditions")) {
            ObjectReplacerSettings::Condition& condition = rule.conditions.emplace_back();
            fields.Read("parameter", condition.parameter);
            fields.Read("operation", condition.operation, k_StringOperationNames);
            fields.Read("value", condition.value);
        }
    }
}

std::shared_ptr<ObjectReplacer> ObjectReplacerNode::Create(MorvaneBootstrapper&, const SyncModelProviderPtr&,
                                                           const ExposedReferenceLookUp& resolver) {
    std::vector<ObjectReplacerSettings> rules;
    for (const StoredRule& stored : m_Settings) {
        // A copy, so that the templates found now do not pile up in the stored settings when
        // Create is called again.
        ObjectReplacerSettings& rule = rules.emplace_back(stored.rule);
        for (const std::string& name : stored.templateNames) {
            // A name that resolves to nothing is dropped. A rule left with no template stays in
            // the list but never applies.
            if (const Handle<SceneObject> found = ExposedReference{name}.Resolve(resolver))
                rule.replacementObjectTemplates.push_back(found);
        }
    }

    auto created = std::make_shared<ObjectReplacer>(std::move(rules));
    input.streamEvent = std::bind_front(&ObjectReplacer::OnStreamEvent, created.get());
    return created;
}

} // namespace Quarn
